target_sources(ostrel_ui_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FrameFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/basMenuStatus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlHelpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmInputDate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmMenu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOption_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MDIMain_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mdlControlform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mdlCreateObject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MdlMainStartup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkspaceWindows_test.cpp
)

# Review pictures of the main frame and the shell windows, and the start-up benchmark (run by hand,
# not by ctest).
add_executable(ostrel_frame_shots ${CMAKE_CURRENT_LIST_DIR}/FrameShots.cpp)
target_link_libraries(ostrel_frame_shots PRIVATE ostrel_ui ostrel_program_helpers)
add_executable(ostrel_startup_bench ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_link_libraries(ostrel_startup_bench PRIVATE ostrel_ui)
add_executable(ostrel_shell_shots ${CMAKE_CURRENT_LIST_DIR}/ShellShots.cpp)
target_link_libraries(ostrel_shell_shots PRIVATE ostrel_ui ostrel_program_helpers)
