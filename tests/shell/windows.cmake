target_sources(ostrel_ui_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MDIMain_test.cpp
)
