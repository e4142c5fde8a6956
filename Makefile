# make run  — install what is missing, build, start the program (make run ARGS=company.qns)
# make test — the same set-up, then every test (also the core tests under the sanitizers, and every
#             fuzz corpus replayed there)
# make fuzz — with clang: the fuzz targets under libFuzzer, each for FUZZ_SECONDS (make fuzz
#             FUZZ_SECONDS=300 FUZZ_TARGETS=layout_file); what they find goes into tests/fuzz/corpus

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?=
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(notdir $(wildcard tests/fuzz/corpus/*))
# A compiler warning fails the builds of `make test` (and so CI's), where a new warning must be seen;
# `make run` and `make build` build a user's copy with a compiler of any age, so a warning a newer
# compiler adds stays a warning there.
WERROR     ?= OFF
test test-core test-asan: WERROR = ON
# ccache shares objects between checkouts of the tree: paths inside the checkout are hashed relative
# to it, so a second clone (CI's, a work tree) compiles from the cache. Looked up when a build is
# configured, after deps may have installed it.
LAUNCHER    = $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
PACKAGES   := ccache cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libgtest-dev libgmock-dev libbenchmark-dev \
              fonts-ipafont-mincho fonts-ipafont-gothic \
              qt6-translations-l10n libsane-dev pkg-config poppler-utils \
              libjpeg62-turbo-dev

.PHONY: all deps build build-asan run test test-core test-asan fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; elif command -v sudo >/dev/null; then SUDO=sudo; \
	  else echo "Missing packages:$$missing (run as root or install them)"; exit 1; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

# -O1 with light debug info: the records and their codecs are template-heavy, and -O2 -g more than
# doubles the build time for no gain a desktop program notices.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_WERROR=$(WERROR) $(LAUNCHER) \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_CORE_ONLY=ON -DOSTREL_SANITIZE=ON -DOSTREL_WERROR=$(WERROR) $(LAUNCHER)

# A build folder configured for the other warning rule is configured again (ccache keeps both builds).
werror-of = grep -qx 'OSTREL_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DOSTREL_WERROR=$(WERROR) >/dev/null

# Builds a folder under the warning rule of the goal that asks. The test goals build their folder
# themselves rather than through `build` or `build-asan`: in `make build test` make would count the
# folder already built, without warnings as errors, and test that.
define build-folder
	@$(call werror-of,$(1))
	cmake --build $(1) -j $(JOBS)
endef

build: deps $(BUILD)/build.ninja
	$(call build-folder,$(BUILD))

build-asan: deps $(ASAN_BUILD)/build.ninja
	$(call build-folder,$(ASAN_BUILD))

run: build
	./$(BUILD)/src/app/ostrel $(ARGS)

test-core: deps $(BUILD)/build.ninja
	$(call build-folder,$(BUILD))
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The fuzz corpora first, verbosely, so that the log shows each one replayed; then everything else.
test-asan: deps $(ASAN_BUILD)/build.ninja
	$(call build-folder,$(ASAN_BUILD))
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -L fuzz -V -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -LE fuzz --output-on-failure -j $(JOBS)

test: test-core test-asan

# Each target runs for FUZZ_SECONDS from its corpus; the inputs it finds are merged back into
# tests/fuzz/corpus/<target> where they reach code the corpus did not (commit them). An input that
# crashes, trips a check or runs over 10 s stops the run and is kept in $(FUZZ_BUILD)/artifacts/
# (replay it with $(ASAN_BUILD)/tests/fuzz/ostrel_fuzz_<target> <file>).
FUZZ_ENV := QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)"; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DOSTREL_CORE_ONLY=ON -DOSTREL_SANITIZE=ON -DOSTREL_FUZZ=ON $(LAUNCHER) "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ostrel_fuzz_targets
	mkdir -p $(FUZZ_BUILD)/artifacts
	for t in $(FUZZ_TARGETS); do \
	  echo "== fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  rm -rf $(FUZZ_BUILD)/found/$$t && mkdir -p $(FUZZ_BUILD)/found/$$t && \
	  $(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/ostrel_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- \
	    $(FUZZ_BUILD)/found/$$t tests/fuzz/corpus/$$t && \
	  $(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/ostrel_fuzz_$$t -merge=1 -use_counters=0 tests/fuzz/corpus/$$t $(FUZZ_BUILD)/found/$$t \
	    2>&1 | grep -E "MERGE-OUTER: [0-9]+ new files" || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
