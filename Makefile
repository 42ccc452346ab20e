# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake: `make demo` runs the trainer on the sample vocabulary,
# `make test` builds and runs every test, `make check` that with warnings as errors
# and then the fuzz targets for a bounded time; `make install PREFIX=...` (DESTDIR
# honoured) and `make package` (the Debian package, by dpkg-buildpackage).
# Each target installs only the package groups it uses (tools/install-deps.sh).
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Warnings are errors in `make check` (and CI) only.
WERROR ?= OFF

.PHONY: all programs test check demo deps bench fuzz install package clean

# make's own "Entering directory" lines say nothing here; cmake's progress lines stay.
MAKEFLAGS += --no-print-directory

DEPS = tools/install-deps.sh
# What `make install` and the package install, built without the tests.
INSTALLED_TARGETS = kelvaron kelvaron-vocab sample_vocabulary man_pages package_docs examples
# A folder configured before keeps its settings, so that a target that does not
# care about the tests or the warnings never reconfigures (nor rebuilds) it.
CONFIGURE = if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) >/dev/null; \
  else cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=OFF \
  -DKELVARON_TESTS=OFF -DKELVARON_BENCH=OFF >/dev/null; fi

all: programs

deps:
	@$(DEPS) build

programs: deps
	@echo "Configuring $(BUILD)"
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target $(INSTALLED_TARGETS)

test:
	@$(DEPS) build test
	@echo "Configuring $(BUILD)"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=$(WERROR) \
	  -DKELVARON_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check:
	@KELVARON_NODE_DIR=$(BUILD)/node $(DEPS) check
	@$(MAKE) test WERROR=ON
	@$(MAKE) fuzz

fuzz:
	@$(DEPS) build fuzz
	@if [ -x tools/fuzz.sh ]; then tools/fuzz.sh $(BUILD)/fuzz; fi

bench:
	@$(DEPS) build bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target kelvaron-bench
	$(BUILD)/bench/kelvaron-bench

install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# dpkg-buildpackage builds in a folder of its own and leaves the package beside
# the source tree, as Debian's tools do; it is moved into the build folder.
package:
	@$(DEPS) build package
	dpkg-buildpackage -us -uc -b
	@mkdir -p $(BUILD)
	@version=$$(dpkg-parsechangelog -S Version); \
	for f in ../kelvaron_$${version}_*.deb ../kelvaron-dbgsym_$${version}_*.deb \
	  ../kelvaron_$${version}_*.buildinfo ../kelvaron_$${version}_*.changes; do \
	  [ -e "$$f" ] && mv "$$f" $(BUILD)/; done; \
	ls $(BUILD)/kelvaron_$${version}_*.deb

demo: programs
	@tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
