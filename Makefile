# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Both install
# what they need first (scripts/install-deps.sh does nothing when all is there):
# `make run` and plain `make` (which builds) the build's packages, `make test`
# the tests' as well, and CI's own checks the rest of CI's.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DKELVO_WERROR=ON
endif

.DEFAULT_GOAL := build
.PHONY: deps test-deps ci-deps configure build run test benchmarks clean sanitize tsan fuzz pot \
        update-po check-po package lintian hardening

deps:
	bash scripts/install-deps.sh build

test-deps:
	bash scripts/install-deps.sh test

ci-deps:
	bash scripts/install-deps.sh ci

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kelvo-benchmark

# The window tests need a display: Xvfb gives them one of their own. Without
# -noreset the server resets each time its last client leaves and refuses the
# connections that arrive meanwhile, so that a test starting beside another
# that has just closed its display could find none.
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
test: test-deps build
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package (README, Install), and lintian's verdict on it: its
# errors and warnings fail. Packages of earlier builds are removed first,
# so that lintian sees this one alone.
package: build
	rm -f $(BUILD)/kelvo-benchmark_*.deb
	cmake --build $(BUILD) --target package

lintian: ci-deps package
	lintian --fail-on error,warning $(BUILD)/kelvo-benchmark_*.deb

# The translations (po/): the template extracted from the sources, merged into
# every po/<lang>.po, and the check that lists what is left untranslated.
pot: configure
	cmake --build $(BUILD) --target kelvo-pot

update-po: configure
	cmake --build $(BUILD) --target update-po

check-po: pot
	bash scripts/check-translations.sh $(BUILD)

# The programs and their package carry Debian's hardening flags.
hardening: ci-deps build
	bash scripts/check-hardening.sh $(BUILD)

# CI's reliability checks, each in a build folder of its own (see README,
# Reliability). The sanitizers' reports end the test that made them.
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
LOGIC_TESTS = platform workers bench results settings stress
empty :=
space := $(empty) $(empty)

# The whole test suite, window tests included, under AddressSanitizer and
# UndefinedBehaviorSanitizer; leaks only GTK's own libraries keep are suppressed.
sanitize: ci-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKELVO_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1 \
	    $(XVFB) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The logic library's threads under ThreadSanitizer: run state, events, the
# request queue, the workers and the page's starts and cancels.
tsan: test-deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKELVO_SANITIZE=thread -DKELVO_BUILD_UI=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(addsuffix _tests,$(LOGIC_TESTS))
	TSAN_OPTIONS=second_deadlock_stack=1 \
	    $(XVFB) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) \
	    -R '^($(subst $(space),|,$(LOGIC_TESTS)))$$'

# libFuzzer on every reader of outside input, FUZZ_SECONDS each.
fuzz: ci-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DKELVO_FUZZ=ON -DKELVO_BUILD_UI=OFF -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
