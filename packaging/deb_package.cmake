# `cpack -G DEB` in a build folder makes the Debian package of what `cmake --install`
# installs. Its dependencies are named here rather than found by dpkg-shlibdeps:
# the SQLite driver is a Qt plugin and the report font is loaded by name, so
# neither shows up in the programs' linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fincaster)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Fincaster maintainers <maintainers@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CMA statements for working-capital loan proposals")
# Kept under 80 columns a line, as dpkg shows it.
set(CPACK_PACKAGE_DESCRIPTION
    "Fincaster prepares the credit monitoring arrangement (CMA) statements that
banks ask for with a working-capital proposal: the operating statements and
balance sheets of a client company, holding periods, the comparative statement
of current assets and liabilities, bank finance, funds flow, ratios,
sensitivity and break-even analysis, with prints, charts and Excel export.
Also an EMI calculator, backup and restore.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6sql6 (>= 6.4), libqt6sql6-sqlite (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6charts6 (>= 6.4), \
libxlsxwriter4, libminizip1, libsqlite3-0, fonts-dejavu-core, fonts-noto-ui-core")
# Forms and documents are opened with the desktop's application for them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
