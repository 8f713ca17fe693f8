# web/node_tests.cmake: the unit tests a node program cannot run, left out of the node build's CTest
#
# Included by CMakeLists.txt before the tests are discovered; sets NODE_TEST_DISCOVERY, the
# discovery options that leave them out. Each group needs something node or the thread-less
# wasm build does not have; every walkthrough and every other test runs.
set(node_cannot_run
  # A writer process forked, then killed or left to exit: a wasm program has no processes.
  SqliteSettingsTest.WritesThatReturnedSurviveSigkill
  SqliteSettingsTest.AGroupOfWritesSurvivesAKillWholeOrNotAtAll
  FrameExitTest.LeavingFromAHandlerKeepsTheFrameButNeverHalfAGroup
  WindowRun.WithoutADisplayItSaysWhyInOneLineAndFails
  WindowRun.ASigtermEndsItWhereverItIsWithTheStoreClosed
  # A second copy of the game started with system(), and flock(), which emscripten makes a no-op.
  FolderLockTest.ASecondCopyOnTheSameFolderStopsWithoutTouchingTheStore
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
  Log.LinesALibraryPrintsToStderrAreCapturedAndStderrComesBack
  # A window: SDL's web video needs a page's canvas, node has no page.
  WindowPlatform.OpensDrawsAndScreenshots
  WindowPlatform.ReportsEveryPressTheWheelTheBackKeyAndFocus)
list(JOIN node_cannot_run ":" node_cannot_run)
# Discovered when CTest runs, so a change to this list counts without relinking the tests.
set(NODE_TEST_DISCOVERY TEST_FILTER "-${node_cannot_run}" DISCOVERY_MODE PRE_TEST)
