# Install rules of the suite: every program goes to bin, the data the
# programs read (sample folders) to share/kolvat, desktop entries and icons to
# where desktop environments look. A program joins with one line:
#     kolvat_install_program(<target> [LINKS <name>...])
# LINKS are symbolic links made next to the program at build time (the
# edition names of the price manager); they are installed as links beside it.
include(GNUInstallDirs)

# Folders of the package are 0755 whatever the umask of the builder.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KOLVAT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kolvat)
# The programs find the installed data relative to their own folder, so an
# installed tree can be moved to another prefix as a whole.
file(RELATIVE_PATH KOLVAT_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kolvat)

function(kolvat_install_program target)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    foreach(link IN LISTS ARG_LINKS)
        install(FILES $<TARGET_FILE_DIR:${target}>/${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
    endforeach()
endfunction()
