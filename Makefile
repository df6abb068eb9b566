# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build test run run-host bench package install clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	    cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@sh scripts/run.sh $(BUILD) kolvatf

# The host simulator, from which the fitting dialog is started.
run-host: build
	@sh scripts/run.sh $(BUILD) hostsim

bench: build
	@sh bench/run.sh $(BUILD)

# The Debian package kolvat_<version>_<arch>.deb, written to $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# Installs the suite under PREFIX (default /usr/local; DESTDIR is honoured).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
