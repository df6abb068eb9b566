# The two commands: `make run` and `make test`. Both install what is missing,
# configure and build first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build test run run-host bench package install clean sanitize fuzz fuzz-ci fault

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

# The whole CTest suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# built in a folder of its own.
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	@sh scripts/sanitize.sh $(SANITIZE_BUILD) $(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds each (clang++, libFuzzer, ASan,
# UBSan), one after the other; `make fuzz-ci` runs each for a short budget.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

fuzz-ci: deps
	@sh fuzz/run.sh $(FUZZ_BUILD) 5 $(JOBS)

# kill -9 of kolvat recalc and of the editor's save, FAULT_TRIALS times each
# over FAULT_FILES price files, and a connection storm on the bus (not in CI).
FAULT_TRIALS ?= 40
FAULT_FILES ?= 24
fault: build
	@sh scripts/fault.sh $(BUILD) $(FAULT_TRIALS) $(FAULT_FILES)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
