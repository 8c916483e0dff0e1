# cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -P WriteVersion.cmake
# Writes OUT, a header with the version text: the project's version, and the commit when the
# sources are a git checkout ("0.1.0 (commit 1a2b3c4d5e6f)"). OUT is rewritten only when its text
# changes, so the programs that include it are rebuilt only after a new commit.
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND commit)
    set(text "${VERSION} (commit ${commit})")
  endif()
endif()
set(header "// Written by cmake/WriteVersion.cmake at build time.\n#pragma once\n#define TL_VERSION_TEXT \"${text}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUT}" "${header}")
endif()
