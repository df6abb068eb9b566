# The Debian package (`make package`, or cpack in the build folder): all that
# `cmake --install` puts under the prefix, installed under /usr. The library
# dependencies are computed by dpkg-shlibdeps from the programs; what is
# loaded at run time (Qt's platform plugins) is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolvat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kolvat developers")
set(CPACK_PACKAGE_CONTACT "kolvat developers <kolvat@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "composite unit prices for building services work")
# The long description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION "A desktop suite for Japanese estimators of plumbing, air-conditioning and
ductwork installations. The price manager kolvatf keeps the composite unit
prices of fittings in fixed-record price files and runs in six editions
(piping accessories and fixtures, duct fixtures, spiral duct, each also as a
network edition). The fitting input dialog fitdialog sends priced lines to a
quantity-survey host program; the command-line tool kolvat creates, shows,
recalculates, exports and checks price files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6, fcitx5-mozc | ibus-mozc")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
include(CPack)
