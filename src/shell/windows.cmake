target_sources(ostrel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/basComboBox.cpp ${CMAKE_CURRENT_LIST_DIR}/basComboBox.h
    ${CMAKE_CURRENT_LIST_DIR}/basMenuStatus.cpp ${CMAKE_CURRENT_LIST_DIR}/basMenuStatus.h
    ${CMAKE_CURRENT_LIST_DIR}/DesignFormMembers.h
    ${CMAKE_CURRENT_LIST_DIR}/DocumentFormMembers.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/FrameCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp ${CMAKE_CURRENT_LIST_DIR}/frmAbout.h
    ${CMAKE_CURRENT_LIST_DIR}/frmInputDate.cpp ${CMAKE_CURRENT_LIST_DIR}/frmInputDate.h
    ${CMAKE_CURRENT_LIST_DIR}/frmMenu.cpp ${CMAKE_CURRENT_LIST_DIR}/frmMenu.h
    ${CMAKE_CURRENT_LIST_DIR}/frmNewSheet.cpp ${CMAKE_CURRENT_LIST_DIR}/frmNewSheet.h
    ${CMAKE_CURRENT_LIST_DIR}/frmOption.cpp ${CMAKE_CURRENT_LIST_DIR}/frmOption.h
    ${CMAKE_CURRENT_LIST_DIR}/frmSplash.cpp ${CMAKE_CURRENT_LIST_DIR}/frmSplash.h
    ${CMAKE_CURRENT_LIST_DIR}/frmUpdateInterval.cpp ${CMAKE_CURRENT_LIST_DIR}/frmUpdateInterval.h
    ${CMAKE_CURRENT_LIST_DIR}/InstallSubsystems.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MDIMain.cpp ${CMAKE_CURRENT_LIST_DIR}/MDIMain.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlChangeSize.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlChangeSize.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlCreateObject.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlCreateObject.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlDesign.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlDesign.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlControlform.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlControlform.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlIMEModeWidget.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlIMEModeWidget.h
    ${CMAKE_CURRENT_LIST_DIR}/MdlMainFocus.cpp ${CMAKE_CURRENT_LIST_DIR}/MdlMainFocus.h
    ${CMAKE_CURRENT_LIST_DIR}/MdlMainStartup.cpp ${CMAKE_CURRENT_LIST_DIR}/MdlMainStartup.h
    ${CMAKE_CURRENT_LIST_DIR}/ShellWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/ShellWindows.h
    ${CMAKE_CURRENT_LIST_DIR}/mdlTools.cpp ${CMAKE_CURRENT_LIST_DIR}/mdlTools.h
    ${CMAKE_CURRENT_LIST_DIR}/ssActTlb.cpp ${CMAKE_CURRENT_LIST_DIR}/ssActTlb.h
    ${CMAKE_CURRENT_LIST_DIR}/ToolIcons.cpp ${CMAKE_CURRENT_LIST_DIR}/ToolIcons.h
    ${CMAKE_CURRENT_LIST_DIR}/VKSHBF.cpp ${CMAKE_CURRENT_LIST_DIR}/VKSHBF.h
)
