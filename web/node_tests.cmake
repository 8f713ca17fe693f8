# web/node_tests.cmake: every test the node build leaves out, and why
#
# Included by CMakeLists.txt before the tests are discovered; sets NODE_TEST_DISCOVERY, the
# discovery options that leave out the tests a node program cannot run. Each group needs
# something node or the thread-less wasm build does not have; every walkthrough and every other
# test runs. The native and node lists (marivelle_tests --gtest_list_tests, names only) differ
# by exactly the tests named here.
set(node_cannot_run
  # A writer process forked, then killed or left to exit: a wasm program has no processes.
  SqliteSettingsTest.WritesThatReturnedSurviveSigkill
  SqliteSettingsTest.AGroupOfWritesSurvivesAKillWholeOrNotAtAll
  FrameExitTest.LeavingFromAHandlerKeepsTheFrameButNeverHalfAGroup
  WindowRun.WithoutADisplayItSaysWhyInOneLineAndFails
  WindowRun.ASigtermEndsItWhereverItIsWithTheStoreClosed
  # A second copy of the game started with system(), and flock(), which emscripten makes a no-op.
  FolderLockTest.ASecondCopyOnTheSameFolderStopsWithoutTouchingTheStore
  FolderLockTest.AFolderThatCannotBeHeldStopsTheGameWithItsReason
  # std::thread: the web build has no threads (they need cross-origin isolation in a page).
  TimingTest.TaskContinuesOnTheMainThreadWhateverThreadCompletes
  AdSdkTest.DisposeWaitsForARunningListener
  LoginSdkTest.PanelConfirmsOrCancels
  # Events checked to arrive on the SDK's own thread; without threads they come from the
  # browser's loop (sdk/common/event_thread.cpp).
  AdSdkTest.ScriptedOutcomesRaiseTheirEventsInOrder
  LoginSdkTest.ScriptsAnswerEveryStartUpPath
  PlatformTest.TheLoadEventsArriveOffTheMainThreadAndAreBroughtOver
  # stdout or stderr redirected with dup2(): under NODERAWFS the copy reaches no file and
  # closes node's own stream.
  ScriptRunnerTest.TapsAndTextTapsArePointerEvents
  ScriptRunnerTest.HiddenCoveredAndMissingTargetsFailWithTheLine
  ScriptRunnerTest.ExpectationsPrefsAndTime
  ScriptRunnerTest.ATargetDestroyedWhileTheRunnerReachesItFailsTheStep
  ScriptRunnerTest.ATargetOffScreenCannotBeTappedOrDragged
  ScriptRunnerTest.AMalformedNumberFailsTheStep
  Log.LinesALibraryPrintsToStderrAreCapturedAndStderrComesBack
  # A window: SDL's web video needs a page's canvas, node has no page.
  WindowPlatform.OpensDrawsAndScreenshots
  WindowPlatform.ReportsEveryPressTheWheelTheBackKeyAndFocus
  WindowPlatform.AFrameDrawnInPartShowsTheWholePicture
  WindowPlatform.APartFrameDoesNotNeedTheBackBuffer
  WindowPlatform.APictureDrawnSmallerThanTheWindowFillsIt)
# Not compiled into the node build at all (named here so the list is whole; filtering them is a
# no-op):
set(node_compiled_out
  # Death tests fork the program (GTEST_HAS_DEATH_TEST is 0 without processes).
  RegistryDeathTest.ASecondTypeUnderATakenNameStopsTheProgram
  # The draws are checked against libstdc++'s distributions; the wasm build has libc++.
  Random.MatchesLibstdcxxDistributions
  # The game killed at each disk sync by a shim preloaded into a native process
  # (MARIVELLE_SYNC_KILL); the page's own kill test is web/browser_tests.mjs.
  PurchaseKillTest.AKillAtAnyDiskSyncLeavesMoneyAndPurchasesAgreeing
  PurchaseKillTest.AKillAtAnyDiskSyncKeepsEachTeaShopFrameWhole)
# And three CTest cases of the native build only: tools.new_level and tools.next_level compile a
# new level with the native compiler, and layers.includes_point_down reads the sources, which
# are the same for every build.
list(APPEND node_cannot_run ${node_compiled_out})
list(JOIN node_cannot_run ":" node_cannot_run)
# Discovered when CTest runs, so a change to this list counts without relinking the tests.
set(NODE_TEST_DISCOVERY TEST_FILTER "-${node_cannot_run}" DISCOVERY_MODE PRE_TEST)
