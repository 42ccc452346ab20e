# Thin wrapper over CMake: `make demo` runs the trainer on the sample vocabulary,
# `make check` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build check demo deps clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
