target_sources(ostrel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MDIMain.cpp ${CMAKE_CURRENT_LIST_DIR}/MDIMain.h
)
