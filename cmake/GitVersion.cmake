# The version of a build: the release version for a tagged release, and for any other commit the
# release it follows plus "+git", the commit's date and time (UTC), the number of commits up to
# it and its short hash, such as 3.0.3+git20270102.143012.1234.abc1234. "+" sorts after the
# release and before the next one (3.0.3 < 3.0.3+git... < 3.0.4 for dpkg and apt), and the
# commit time orders the builds of one release, so every newer build upgrades an installed older
# one. The time (to the second, not only the day) keeps the order in a shallow clone, where the
# count is short; the count orders commits of the same second, as a rebase makes them.
#
# The release version in the project's CMakeLists.txt names the last release: it changes in the
# commit that is tagged v<version> (or <version>) for the next one.
#
# In a build:  include(cmake/GitVersion.cmake) and zelta_git_version(out release source-dir).
# As a script: cmake -DRELEASE=3.0.3 -DSOURCE_DIR=. [-DCOMMIT=HEAD~1] [-DFIELD=date]
#                    -P cmake/GitVersion.cmake   prints the version (or with FIELD=date the
#              commit's date as a Debian changelog writes it).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# zelta_git_version(<out> <release> <source-dir> [<commit>]): the version of <commit> (HEAD);
# without git or outside a checkout (a source tarball), the release version. Sets <out>_DATE
# to the commit's date in RFC 2822 form (empty without a commit).
function(zelta_git_version out release dir)
    set(commit HEAD)
    if(ARGC GREATER 3)
        set(commit "${ARGV3}")
    endif()
    set(${out} "${release}" PARENT_SCOPE)
    set(${out}_DATE "" PARENT_SCOPE)
    find_program(ZELTA_GIT_EXECUTABLE git)
    if(NOT ZELTA_GIT_EXECUTABLE)
        return()
    endif()
    # TZ and LC_ALL: the date in UTC with English day and month names, whoever builds.
    set(git ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${ZELTA_GIT_EXECUTABLE} -C "${dir}")
    execute_process(COMMAND ${git} rev-parse --verify --quiet "${commit}^{commit}"
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        return()
    endif()
    execute_process(COMMAND ${git} log -1 "--format=%cd"
                            "--date=format-local:%a, %d %b %Y %H:%M:%S +0000" "${commit}"
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out}_DATE "${date}" PARENT_SCOPE)
    execute_process(COMMAND ${git} tag --points-at "${commit}"
                    OUTPUT_VARIABLE tags OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" tags "${tags}")
    if("v${release}" IN_LIST tags OR "${release}" IN_LIST tags)
        return()
    endif()
    execute_process(COMMAND ${git} log -1 "--format=%cd" "--date=format-local:%Y%m%d.%H%M%S"
                            "${commit}"
                    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${git} rev-list --count "${commit}"
                    OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${git} rev-parse --short=7 "${commit}"
                    OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${release}+git${stamp}.${count}.${hash}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED RELEASE OR NOT DEFINED SOURCE_DIR)
        message(FATAL_ERROR "usage: cmake -DRELEASE=x.y.z -DSOURCE_DIR=dir [-DCOMMIT=rev] "
                            "[-DFIELD=date] -P GitVersion.cmake")
    endif()
    if(NOT DEFINED COMMIT)
        set(COMMIT HEAD)
    endif()
    zelta_git_version(version "${RELEASE}" "${SOURCE_DIR}" "${COMMIT}")
    if(FIELD STREQUAL "date")
        set(version "${version_DATE}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version}")
endif()
