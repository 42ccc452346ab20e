# Thin wrapper over CMake: `make demo` runs the trainer on the sample vocabulary,
# `make test` builds and runs every test, `make check` that and then the fuzz
# targets for a bounded time;
# `make install PREFIX=...` (DESTDIR honoured) and `make package` (a .deb).
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build test check demo deps check-deps bench fuzz install package clean

# make's own "Entering directory" lines say nothing here; cmake's progress lines stay.
MAKEFLAGS += --no-print-directory

all: build

# What the trainer and the tool need; the test toolchain comes with `make check`.
deps:
	@tools/install-deps.sh build

check-deps:
	@tools/install-deps.sh check

build: check-deps
	@echo "Configuring $(BUILD)"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=ON \
	  -DKELVARON_TESTS=ON -DKELVARON_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check: test
	@$(MAKE) --no-print-directory fuzz

fuzz: check-deps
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

# A first demo builds without the tests, whose packages it does not install; a folder
# configured before keeps its settings.
demo: deps
	@echo "Configuring $(BUILD)"
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) >/dev/null; \
	else cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARON_WERROR=ON \
	  -DKELVARON_TESTS=OFF -DKELVARON_BENCH=OFF >/dev/null; fi
	@cmake --build $(BUILD) -j $(JOBS) --target kelvaron kelvaron-vocab
	@tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
