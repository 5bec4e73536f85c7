# Makes the Debian package of a built tree in a folder of its own (the build
# tree is left as it was) and reads back what a user's apt would install:
# the programs, their shared files, the menu entry and icon, nothing of the
# build's own tools, tests or anyone's data, and the dependencies that
# dpkg-shlibdeps could not find.
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build tree> -P deb_package.cmake
find_program(DPKG_DEB dpkg-deb REQUIRED)
if(DEFINED ENV{TMPDIR})
  set(tmp_root $ENV{TMPDIR})
else()
  set(tmp_root /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(out ${tmp_root}/fincaster-deb-${suffix})
file(MAKE_DIRECTORY ${out})

# cpack installs through the build tree's install script, which writes the
# build tree's install manifest: the one a user's `cmake --install` left there
# is put back, so it keeps naming what that install put where.
set(manifest ${BUILD_DIR}/install_manifest.txt)
if(EXISTS ${manifest})
  file(COPY_FILE ${manifest} ${out}/install_manifest.txt)
endif()
function(restore_manifest)
  if(EXISTS ${out}/install_manifest.txt)
    file(COPY_FILE ${out}/install_manifest.txt ${manifest})
  else()
    file(REMOVE ${manifest})
  endif()
endfunction()

function(fail text)
  file(REMOVE_RECURSE ${out})
  message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${out}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
restore_manifest()
file(GLOB debs ${out}/fincaster_*.deb)
list(LENGTH debs n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  fail("cpack made no package fincaster_*.deb (status ${rc}):\n${log}")
endif()
execute_process(COMMAND ${DPKG_DEB} -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc1)
execute_process(COMMAND ${DPKG_DEB} -f ${debs} Package Depends OUTPUT_VARIABLE fields RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  fail("dpkg-deb cannot read ${debs}")
endif()

# Each listing line ends with the path; programs must be executable.
set(problems "")
foreach(
  expected
  "-rwxr-xr-x [^\n]* ./usr/bin/fincaster\n"
  "-rwxr-xr-x [^\n]* ./usr/bin/fincaster-cli\n"
  " ./usr/share/fincaster/VAVOR.MDB\n"
  " ./usr/share/fincaster/Data/osp.rpt\n"
  " ./usr/share/fincaster/Data/LOANSCH.rpt\n"
  " ./usr/share/fincaster/Data/HELP/help.htm\n"
  " ./usr/share/fincaster/Data/AppForm1.xlsx\n"
  " ./usr/share/fincaster/Data/HELP/System Requirement.odt\n"
  " ./usr/share/applications/fincaster.desktop\n"
  " ./usr/share/icons/hicolor/scalable/apps/fincaster.svg\n")
  if(NOT listing MATCHES "${expected}")
    string(APPEND problems "missing: ${expected}")
  endif()
endforeach()
# The two programs and nothing else in bin: the build's tools, tests and
# benchmarks are not installed.
string(REGEX MATCHALL " \\./usr/bin/[^\n]*[^/\n]\n" programs "${listing}")
list(SORT programs)
if(NOT programs STREQUAL " ./usr/bin/fincaster\n; ./usr/bin/fincaster-cli\n")
  string(APPEND problems "bin should hold fincaster and fincaster-cli only: ${programs}\n")
endif()
# A main or report database shipped in Data would be copied into every user's folder.
string(TOLOWER "${listing}" lower)
foreach(unwanted "make_template" "make_documents" "/tst_" "/bench_" "/data/[^\n]*\\.mdb\n" " \\./usr/local/")
  if(lower MATCHES "${unwanted}")
    string(APPEND problems "should not be packaged: ${CMAKE_MATCH_0}\n")
  endif()
endforeach()
if(NOT fields MATCHES "Package: fincaster\n" OR NOT fields MATCHES "Depends: [^\n]*libqt6sql6-sqlite")
  string(APPEND problems "control fields lack the package name or the SQLite driver:\n${fields}")
endif()
# Names and addresses in Indian scripts print only with a font that has them.
if(NOT fields MATCHES "Depends: [^\n]*fonts-noto-ui-core")
  string(APPEND problems "the package does not depend on the font of the Indian scripts:\n${fields}")
endif()

file(REMOVE_RECURSE ${out})
if(problems)
  message(FATAL_ERROR "${problems}\nPackage listing:\n${listing}")
endif()
