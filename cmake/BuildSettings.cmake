# Addresses of the pages the app opens in the browser. Change them at configure time with -D.
set(ZELTA_URL_FIRMWARE_DOCS "https://corvanta.example/zelta/docs" CACHE STRING "Firmware documentation page")
set(ZELTA_URL_SERIAL_COMMANDS "https://corvanta.example/zelta/docs/serial" CACHE STRING "Firmware serial-command page")
# The firmware's repository, one per board architecture; a commit's page is the address, "/commit/" and the commit.
set(ZELTA_URL_FIRMWARE_REPO_RP2040 "https://corvanta.example/zelta/firmware" CACHE STRING "Firmware repository of the rp2040_235X boards")
set(ZELTA_URL_FIRMWARE_REPO_ESP32S3 "https://corvanta.example/zelta/firmware-esp32s3" CACHE STRING "Firmware repository of the esp32-s3 boards")
set(ZELTA_URL_FIRMWARE_RELEASES "https://corvanta.example/zelta/firmware/releases" CACHE STRING "Firmware editions (releases) page")
set(ZELTA_URL_MAKER_SITE "https://corvanta.example" CACHE STRING "The maker's web site")
set(ZELTA_URL_MAKER_SOCIAL "https://social.corvanta.example/zelta" CACHE STRING "The maker's social page")

set(ZELTA_URL_SARVIK_FIRMWARE "https://corvanta.example/sarvik/firmware" CACHE STRING "Project page of the original Sarvik firmware (boards viewer)")
set(ZELTA_URL_SARVIK_ESPIDF "https://corvanta.example/sarvik/firmware-esp-idf" CACHE STRING "Project page of the ESP-IDF edition of the firmware (boards viewer)")
set(ZELTA_URL_SARVIK_ESPIDF_ISSUES "https://corvanta.example/sarvik/firmware-esp-idf/issues" CACHE STRING "Issue tracker of the ESP-IDF edition of the firmware (boards viewer)")
set(ZELTA_SARVIK_ESPIDF_AUTHOR "Corvanta Labs" CACHE STRING "Author credited for the ESP-IDF edition of the firmware (boards viewer)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/zeltabuildsettings.h.in
               ${PROJECT_BINARY_DIR}/generated/zeltabuildsettings.h @ONLY)
add_library(zelta_build_settings INTERFACE)
target_include_directories(zelta_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
