# Installing (cmake --install, make install PREFIX=...) and the Debian packages (make deb).
#
# The game's package "taleloom" holds taleloom and tablec in bin/, the window front end's module
# in lib/taleloom/ and the resources in share/taleloom/ (the game finds both from its own
# executable, ../lib/taleloom and ../share/taleloom), the desktop
# entry, the icon in the hicolor sizes, the manual pages and the package's documents. The
# service's package "taleloom-server" holds taleloom-server, its settings file in
# share/taleloom-server/ (found the same way) and a sample systemd unit.
include(GNUInstallDirs)

set(tl_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(tl_packaged ${CMAKE_BINARY_DIR}/packaged)

# Manual pages and changelogs are installed compressed (gzip -9n: no name or time inside).
set(tl_compressed)
foreach(file man/taleloom.6 man/tablec.1 man/taleloom-server.8 changelog)
  add_custom_command(OUTPUT ${tl_packaged}/${file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tl_packaged}/man
    COMMAND gzip -9n -c ${tl_packaging}/${file} > ${tl_packaged}/${file}.gz
    DEPENDS ${tl_packaging}/${file})
  list(APPEND tl_compressed ${tl_packaged}/${file}.gz)
endforeach()
add_custom_target(tl_packaged_docs ALL DEPENDS ${tl_compressed})

install(TARGETS taleloom tablec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# Not CMAKE_INSTALL_LIBDIR: the game looks for it at one place beside bin/, whatever the system's
# library folder is called.
install(TARGETS taleloom-window LIBRARY DESTINATION lib/taleloom COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/taleloom
        COMPONENT game)
install(FILES ${tl_packaging}/taleloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(DIRECTORY ${tl_packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${tl_packaged}/man/taleloom.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)
install(FILES ${tl_packaged}/man/tablec.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT game)
install(FILES ${tl_packaging}/copyright ${tl_packaged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

install(TARGETS taleloom-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/server/taleloom-server.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/taleloom-server COMPONENT server)
install(FILES ${tl_packaged}/man/taleloom-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8
        COMPONENT server)
install(FILES ${tl_packaging}/copyright ${tl_packaged}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/taleloom-server COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/server/taleloom-server.service
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/taleloom-server/examples COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taleloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The taleloom developers")
set(CPACK_PACKAGE_CONTACT "The taleloom developers <developers@taleloom.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME taleloom)
# Not "games": Debian keeps that section for programs in /usr/games, and these live in bin/.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION misc)
# The Chinese text is drawn with this font, found through fontconfig at run time.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-wqy-microhei)
string(CONCAT CPACK_DEBIAN_GAME_DESCRIPTION
  "text-adventure role-playing game, played in Chinese\n"
  "You keep a team of heroes and send one into a scenario world, told as a chain\n"
  "of dialog events with choices, rewards, buffs, goods and death; between runs\n"
  "there are shops, gene locks, gems, achievements and a leaderboard. Plays in a\n"
  "window or in a terminal. Includes tablec, the builder of the game's tables.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME taleloom-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
string(CONCAT CPACK_DEBIAN_SERVER_DESCRIPTION
  "game service of taleloom (leaderboard, analytics, player data)\n"
  "Serves the signed forms of the taleloom game over HTTP from SQLite, or from\n"
  "PostgreSQL with the ranking in Redis.")
include(CPack)
