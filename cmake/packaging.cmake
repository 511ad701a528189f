# CPack: a .deb (dependencies from dpkg-shlibdeps) and a .tar.gz on Linux; an NSIS installer
# and a .zip on Windows. `cpack --config CPackConfig.cmake` in the build folder makes them.
set(CPACK_PACKAGE_NAME tbdatamerge)
set(CPACK_PACKAGE_VENDOR "${TBDM_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${TBDM_PUBLISHER} <tbdatamerge@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Data extract templates, verification and conversion for Tabrix")
set(CPACK_PACKAGE_DESCRIPTION
    "TB Data Merge stands beside the Tabrix filing program for US tax information
returns of reporting year 2016. It builds data extract templates for the forms
of the 1094/1095, 1098, 1099, 3921/3922, 5498 and W-2 families, verifies data
extracts value by value, and converts them into the comma-separated files that
Tabrix imports. The package holds the desktop program tbdatamerge and the
command-line tool tbdatamerge-cli.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

if(WIN32)
    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_PACKAGE_FILE_NAME tbdatamerge-${PROJECT_VERSION}-win64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "TB Data Merge")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "TB Data Merge")
    set(CPACK_NSIS_PACKAGE_NAME "TB Data Merge")
    set(CPACK_NSIS_DISPLAY_NAME "TB Data Merge")
    # A 64-bit installer, so that the programs land in the 64-bit Program Files.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/tbdatamerge.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/tbdatamerge.ico)
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    # The uninstall entry shows the desktop program's icon when it is built.
    if(TARGET tbdatamerge)
        set(CPACK_NSIS_INSTALLED_ICON_NAME tbdatamerge.exe)
        set(TBDM_NSIS_DESKTOP_DEFINE "!define TBDM_DESKTOP")
    else()
        set(CPACK_NSIS_INSTALLED_ICON_NAME tbdatamerge-cli.exe)
        set(TBDM_NSIS_DESKTOP_DEFINE "")
    endif()
    # The installer's additions, written as plain NSIS in a script of their own and inserted
    # at the template's hooks.
    set(tbdm_installer_script ${PROJECT_BINARY_DIR}/installer.nsh)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/installer.nsh.in
        ${tbdm_installer_script} @ONLY)
    string(APPEND CPACK_NSIS_DEFINES "\n!include '${tbdm_installer_script}'")
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro TbdmInstallExtras")
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro TbdmUninstallExtras")
    set(CPACK_NSIS_CREATE_ICONS_EXTRA "!insertmacro TbdmCreateShortcuts")
    set(CPACK_NSIS_DELETE_ICONS_EXTRA "!insertmacro TbdmDeleteShortcuts")
else()
    set(CPACK_GENERATOR DEB TGZ)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Qt loads its display plugins at run time, out of dpkg-shlibdeps' sight.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
    set(CPACK_PACKAGE_FILE_NAME tbdatamerge-${PROJECT_VERSION}-linux-x86_64)
    # The .deb's files belong to root whoever builds it.
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
