# Fails when the builds' versions (cmake/GitVersion.cmake) do not sort as they must for dpkg and
# apt: the tagged release, then every later commit in the order made, then the next release, so
# that each newer build upgrades the one installed. Plays the commits in a scratch repository
# with fixed dates.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_ROOT}/cmake/GitVersion.cmake)
find_program(DPKG dpkg REQUIRED)
find_program(ZELTA_GIT_EXECUTABLE git REQUIRED)

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(git ${ZELTA_GIT_EXECUTABLE} -C ${SCRATCH} -c user.name=Test -c user.email=test@example.org
        -c commit.gpgsign=false -c tag.gpgsign=false)
execute_process(COMMAND ${git} init -q COMMAND_ERROR_IS_FATAL ANY)

# commit(<date> [<message>]): an empty commit made at <date> (ISO 8601, with its zone).
function(commit date)
    set(message "at ${date}")
    if(ARGC GREATER 1)
        set(message "${ARGV1}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_AUTHOR_DATE=${date} GIT_COMMITTER_DATE=${date}
                            ${git} commit -q --allow-empty -m "${message}"
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
function(short_hash out rev)
    execute_process(COMMAND ${git} rev-parse --short=7 ${rev} OUTPUT_VARIABLE hash
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} ${hash} PARENT_SCOPE)
endfunction()
function(tag name)
    execute_process(COMMAND ${git} tag ${name} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
function(expect_match what value regex)
    if(NOT value MATCHES "${regex}")
        message(FATAL_ERROR "${what}: \"${value}\" does not match ${regex}")
    endif()
endfunction()
# expect_before(<a> <b>): dpkg sorts version <a> before <b>.
function(expect_before a b)
    execute_process(COMMAND ${DPKG} --compare-versions "${a}" lt "${b}" RESULT_VARIABLE notless)
    if(notless)
        message(FATAL_ERROR "dpkg does not sort ${a} before ${b}")
    endif()
endfunction()

zelta_git_version(outside 3.0.3 ${SCRATCH})
expect_match("a folder without commits" "${outside}" "^3\\.0\\.3$")

commit(2027-01-01T09:00:00Z)
zelta_git_version(before 3.0.2 ${SCRATCH})
commit(2027-01-02T10:00:00Z)
tag(v3.0.3)
zelta_git_version(release 3.0.3 ${SCRATCH})
expect_match("the tagged release" "${release}" "^3\\.0\\.3$")
expect_match("the release's changelog date" "${release_DATE}" "^Sat, 02 Jan 2027 10:00:00 \\+0000$")
# A tag of another version, or a pre-release's, does not make a release of this one.
commit(2027-01-02T23:59:59+05:00)
tag(v3.0.3-rc1)
tag(3.0.30)
zelta_git_version(first 3.0.3 ${SCRATCH})
# The commit's time in UTC whatever zone it was made in, the number of commits up to it, its hash.
expect_match("a commit after the release" "${first}" "^3\\.0\\.3\\+git20270102\\.185959\\.3\\.[0-9a-f]+$")
commit(2027-01-02T19:00:00Z)
zelta_git_version(second 3.0.3 ${SCRATCH})
commit(2027-01-03T00:00:01Z)
zelta_git_version(third 3.0.3 ${SCRATCH})
# A commit of the same second, as a rebase makes them, whose hash sorts before the one before it:
# messages are tried until such a hash comes up (fixed dates and messages give the same hashes
# on every run), and the count must still put the later commit after.
short_hash(before_hash HEAD)
set(found FALSE)
foreach(n RANGE 1 64)
    commit(2027-01-03T00:00:01Z "rebased ${n}")
    short_hash(hash HEAD)
    execute_process(COMMAND ${DPKG} --compare-versions "0.${hash}" lt "0.${before_hash}"
                    RESULT_VARIABLE notless)
    if(NOT notless)
        set(found TRUE)
        break()
    endif()
    execute_process(COMMAND ${git} reset -q --soft HEAD~1 COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT found)
    message(FATAL_ERROR "no commit of the same second with a hash that sorts before ${before_hash}")
endif()
zelta_git_version(same_second 3.0.3 ${SCRATCH})
# The version of an earlier commit, as scripts/package-check asks for the build before.
zelta_git_version(again 3.0.3 ${SCRATCH} HEAD~3)
if(NOT again STREQUAL first)
    message(FATAL_ERROR "HEAD~3 is ${again}, not ${first}")
endif()
# A release tagged without the "v" is a release too.
commit(2027-01-04T08:00:00Z)
tag(3.0.4)
zelta_git_version(next 3.0.4 ${SCRATCH})
expect_match("a release tagged without v" "${next}" "^3\\.0\\.4$")

expect_before("${before}" "${release}")
expect_before("${release}" "${first}")
expect_before("${first}" "${second}")
expect_before("${second}" "${third}")
expect_before("${third}" "${same_second}")
expect_before("${same_second}" "${next}")
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "${before} < ${release} < ${first} < ${second} < ${third} < ${same_second} < ${next}")
