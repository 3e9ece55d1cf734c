# The Windows installer, made by cpack with NSIS (makensis) from the template beside this
# file (NSIS.template.in), which cpack finds on the module path: its pages in Italian, no
# licence and no options; newton.exe and LEGGIMI.txt in Program Files\newton, a Start-menu
# folder with the program (which opens in a console window, in the user's Documents), its
# LEGGIMI and the uninstaller, and the entry in "Programs and Features" with its size.
# Installed for every user, which asks for an administrator's consent; /S installs and
# Uninstall.exe /S _?=FOLDER uninstalls with no question, the latter returning once
# everything is gone.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PACKAGE_INSTALL_DIRECTORY newton)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY newton)
set(CPACK_NSIS_PACKAGE_NAME "newton ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "newton ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME newton.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/newton.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/newton.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
