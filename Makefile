# Thin wrapper over CMake: `make demo` runs the trainer on the sample vocabulary,
# `make test` builds and runs every test, `make check` that and then the fuzz
# targets for a bounded time;
# `make install PREFIX=...` (DESTDIR honoured) and `make package` (a .deb).
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build test check demo deps bench fuzz install package clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check: test
	@$(MAKE) --no-print-directory fuzz

fuzz: deps
	@if [ -x tools/fuzz.sh ]; then tools/fuzz.sh $(BUILD)/fuzz; fi

bench: build
	$(BUILD)/bench/kelvaron-bench

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The package installs into /usr, so the trainer's configured sample folder is /usr's.
package: build
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && cpack -G DEB

demo: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=ON >/dev/null
	@log=$$(cmake --build $(BUILD) -j $(JOBS) --target kelvaron kelvaron-vocab 2>&1) || { echo "$$log"; exit 1; }
	@tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
