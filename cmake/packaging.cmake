# The Debian package: in the release build, `cpack -G DEB` (or plain `cpack`)
# makes vondrellex_<version>_<arch>.deb of what `cmake --install` lays out,
# under /usr. Its dependencies come from the program itself (dpkg-shlibdeps);
# the maintainer is the build setting VONDRELLEX_MAINTAINER.

# share/doc/vondrellex/: the copyright notice and the changelog that every
# Debian package carries. The version has no Debian revision, so the package
# is a native one and its changelog is changelog.gz, in the changelog format
# of Debian, dated with the release.
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
execute_process(COMMAND env LC_ALL=C date -u -R -d "${VONDRELLEX_RELEASE_DATE}"
                OUTPUT_VARIABLE VONDRELLEX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${doc_dir}/changelog @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.gz
  COMMAND sh -c "\"$1\" -9 -n -c \"$2\" > \"$2.gz\"" sh ${GZIP_EXECUTABLE} ${doc_dir}/changelog
  DEPENDS ${doc_dir}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION share/doc/vondrellex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vondrellex)
set(CPACK_PACKAGE_VENDOR Zelvarion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VONDRELLEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor network calculator for attenuators, dividers and shunts")
# The long description: paragraphs of the package's control file, which CPack
# indents; an empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
Quorvandelistrand sizes resistor networks of twenty kinds: T, Pi, bridged T,
lattice and L-section attenuator pads, voltage and current dividers, the
multiplier of a voltmeter and the shunt of an ammeter, star-delta and
delta-star conversion, a Wheatstone bridge, an L-section impedance converter
and a shunt made of copper wire.

Pick a circuit in its window, type the known values and read the resistor
values beside a picture of the circuit, with standard parts (E3 to E192,
one or two per resistor) chosen for the whole network; save a plain-text
sizing report; read the formulas in the help pages. The same calculation
runs from the command line without a window, as text or JSON, with what the
built network does, the power in each resistor and the spread over a
tolerance. English, German and Hungarian.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VONDRELLEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VONDRELLEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own buttons and file dialogs in the language of the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
