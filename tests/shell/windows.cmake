target_sources(ostrel_ui_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FrameFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/basMenuStatus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MDIMain_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mdlControlform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MdlMainStartup_test.cpp
)
