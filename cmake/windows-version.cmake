# The version resource that both Windows programs include, with the version, the publisher
# and the licence's copyright line filled in.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE TBDM_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(TBDM_VERSION_RC_DIR ${PROJECT_BINARY_DIR}/resources)
set(TBDM_VERSION_RC ${TBDM_VERSION_RC_DIR}/version-info.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version-info.rc.in ${TBDM_VERSION_RC} @ONLY)
