# The Windows installer, made by cpack with NSIS (makensis): newton.exe and LEGGIMI.txt in
# Program Files\newton, a Start-menu folder with the program (which opens in a console
# window), its LEGGIMI and the uninstaller, and the entry in "Programs and Features".
# Installed for every user, which asks for an administrator's consent; /S installs and
# Uninstall.exe /S uninstalls with no question.
set(CPACK_PACKAGE_INSTALL_DIRECTORY newton)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY newton)
set(CPACK_NSIS_PACKAGE_NAME "newton ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "newton ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME newton.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/newton.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/newton.ico)
set(CPACK_NSIS_CONTACT newton@example.org)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer, as the program is: it runs where newton.exe runs (also on a wine
# without its 32-bit part), and its registry entries are in the 64-bit view. The
# Start-menu folder is "newton", not the installer's name with its version.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!define MUI_STARTMENUPAGE_DEFAULTFOLDER newton")
# The shortcuts are made here rather than from CPACK_PACKAGE_EXECUTABLES, which would
# look for the program in a bin folder.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut \\\"$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\newton.lnk\\\" \\\"$INSTDIR\\\\newton.exe\\\"
  CreateShortCut \\\"$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Leggimi.lnk\\\" \\\"$INSTDIR\\\\LEGGIMI.txt\\\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "  Delete \\\"$SMPROGRAMS\\\\$MUI_TEMP\\\\newton.lnk\\\"
  Delete \\\"$SMPROGRAMS\\\\$MUI_TEMP\\\\Leggimi.lnk\\\"")
