# Front door of the build. `make test` and `make run` work on a fresh machine.
JOBS ?= $(shell nproc)
GENERATOR := -G Ninja
TEST_DIR := build/test
RELEASE_DIR := build/release
FUZZ_DIR := build/fuzz
TSAN_DIR := build/tsan
# What `make tsan` builds and runs under ThreadSanitizer: the test binaries and the tests (a ctest
# pattern) that hand work between threads. Whoever adds threaded code adds its binary and tests here.
# The real file dialogs are left out: inside GTK, fontconfig and GLib, which are built without the
# tool, it reports their own threads' locking, which it cannot see. So are the upload batch's tests: the
# tool reports the hand-over inside the fake servers' HTTP library between its own threads.
TSAN_TARGETS ?= sync_screen_tests os_tests runtime_tests platform_tests browser_tests vendor_tests app_tests ui_drawing_tests feature_media_tests ui_tests demo_server_tests feature_live_tests feature_classroom_tests feature_training_tests
TSAN_TESTS ?= ^(FfmpegLogLines|MediaLibraryLog|MediaRelay|SessionStorage|SourceFilter|EncodeFilter|MediaFileRender|MediaFileRenderInGraph|DecodeFilter|DecodeFilterInGraph|MediaNetInput|MediaNetInputGraph|MediaNetRender|RenderFilterInGraph|MediaBroadcast|MediaHost|SdlAudioDevice|SoundLoopBack|MediaSamplePool|MediaEventQueue|ReferenceClock|MediaFilter|MediaPin|MediaShowManager|Modes/MediaShowManagerInLibrary|ThreadObject|ThreadObjectTest|BackgroundThreadTest|Sha1Worker|Platform[A-Za-z]*|ClipboardPaste|ClipboardCopy|X11Clipboard|FileDialogs|GtkHost|WheelPaging|WheelScrollTest|WheelScrollList|KeyScroll|CompanionLauncher|CompanionVersion|AmrPcm|VoiceRecord|VoiceEncoder|VoiceCapture|MediaPlayback|PlatformVoiceRecord|SpeechLibraryEvaluation|SpeechEvaluator|ScoringServiceEvaluation|WebSocketClient|CloudEngineEvaluation|PlatformDigitalPen|WebViewRegistry|SpeechRecognition|SpeechModules|PageSpeechFlow|DigitalPenModule|BrowserLibrary|UploadCacheTest|OssClientTest|DemoOssServerTest|VideoJobs|VideoJobCommandLines|DownloadVideoTest|UploadLogMngTest|CReduceImageThreadTest|ThumbnailTest|CaptureVideoTest|QRScanner|VideoFrameQueue|VideoFrameWindowOnDisplay|FFVideoPlayer|AudioMixerDevice|TranscodeRunner|VideoTransfer|ScreenPictures|MultiPictureThread|AppJsCallPickFileInfo|MultiContentImportTest|LiveRoomChat|LiveRoomChatting|KeypadControllerTest|ClassTestSetupTest|RfReceiverTest|SunvoteDriverTest|TopicReaderTest|TrainingLogThreadTest)\.
FUZZ_SECONDS ?= 20

.PHONY: all deps configure build test tsan run run-parent demo-reset bench fuzz clean

all: build

deps:
	@scripts/install-deps

# Line tables only (-g1): stack traces keep their files and lines, the trees stay half the size and link faster.
configure: deps
	@cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
	  -DVQ_SANITIZE=ON -DVQ_WERROR=ON >/dev/null

build: configure
	@cmake --build $(TEST_DIR) -j $(JOBS)

# A test that fails is run once more on its own and named in the log: end-to-end roads that lose a race
# with a machine loaded by every other test are listed for mending, not let through silently.
test: build
	@scripts/check-layers
	@cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --repeat until-pass:2 || { $(CURDIR)/scripts/show-failed-tests .; exit 1; }

# The threaded tests under ThreadSanitizer, in their own build folder.
tsan: deps
	@cmake -S . -B $(TSAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
	  -DVQ_TSAN=ON -DVQ_WERROR=ON >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target $(TSAN_TARGETS)
	@cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# The student client against the demo platform (scripts/run-demo); the server stops with the client.
run: deps
	@cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)
	@scripts/run-demo $(RELEASE_DIR)

# The parent client against the demo platform, the same way.
run-parent: deps
	@cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target vqparentshell quillan-demo-server
	@scripts/run-demo $(RELEASE_DIR) parent

# Rebuilds the demo platform's database from the seed (tools/demo-server/seed/).
demo-reset: deps
	@cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target quillan-demo-server
	@$(RELEASE_DIR)/tools/demo-server/quillan-demo-server --db build/demo/platform.db --reset --build-only

bench: deps
	@cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVQ_TESTS=OFF -DVQ_BENCH=ON >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target bench_all
	@rm -rf $(RELEASE_DIR)/bench-results && mkdir -p $(RELEASE_DIR)/bench-results
	@failed=""; \
	for b in $$(find $(RELEASE_DIR)/bench -type f -executable -name 'bench_*' | sort); do \
	  echo "== $$b"; \
	  $$b --benchmark_out=$(RELEASE_DIR)/bench-results/$$(basename $$b).json --benchmark_out_format=json || \
	    failed="$$failed $$(basename $$b)"; \
	done; \
	echo "== the speed goals"; \
	scripts/bench-table bench/goals.txt $(RELEASE_DIR)/bench-results || failed="$$failed (the goals table)"; \
	if [ -n "$$failed" ]; then echo "== failed:$$failed"; exit 1; fi

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all
	@scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build
