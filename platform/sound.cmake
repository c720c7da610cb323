# The program's sounds: the click file placed beside the program, the default sound built
# into qlxplatform, and the tool that writes both (their committed copies are its output).
get_filename_component(QLX_SOUND_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

add_executable(genwav ${QLX_SOUND_ROOT}/tools/genwav.cpp)
set_target_properties(genwav PROPERTIES AUTOMOC OFF)

# The default sound becomes a byte array compiled into the library, so it cannot go
# missing the way a file beside the program can.
set(QLX_DEFAULT_SOUND ${QLX_SOUND_ROOT}/platform/default_sound.wav)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QLX_DEFAULT_SOUND})
file(READ ${QLX_DEFAULT_SOUND} QLX_DEFAULT_SOUND_HEX HEX)
file(SIZE ${QLX_DEFAULT_SOUND} QLX_DEFAULT_SOUND_SIZE)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," QLX_DEFAULT_SOUND_BYTES "${QLX_DEFAULT_SOUND_HEX}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" QLX_DEFAULT_SOUND_BYTES "${QLX_DEFAULT_SOUND_BYTES}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/sound_default_data.cpp
  CONTENT "// Generated from platform/default_sound.wav by platform/sound.cmake.\n\
extern const unsigned char qlx_default_sound_wav[];\n\
extern const unsigned int qlx_default_sound_wav_size;\n\
const unsigned char qlx_default_sound_wav[] = {\n${QLX_DEFAULT_SOUND_BYTES}\n};\n\
const unsigned int qlx_default_sound_wav_size = ${QLX_DEFAULT_SOUND_SIZE};\n")
target_sources(qlxplatform PRIVATE ${CMAKE_BINARY_DIR}/generated/sound_default_data.cpp)

# The click sound goes where the program looks for it: beside the binary.
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(QLX_CLICK_SOUND_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/wav00.wav)
else()
  set(QLX_CLICK_SOUND_OUT ${CMAKE_BINARY_DIR}/wav00.wav)
endif()
add_custom_command(OUTPUT ${QLX_CLICK_SOUND_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${QLX_SOUND_ROOT}/tools/wav00.wav ${QLX_CLICK_SOUND_OUT}
  DEPENDS ${QLX_SOUND_ROOT}/tools/wav00.wav
  COMMENT "Placing wav00.wav beside the program" VERBATIM)
add_custom_target(qlx_click_sound ALL DEPENDS ${QLX_CLICK_SOUND_OUT})
add_dependencies(qlxplatform qlx_click_sound)

# The sound server is reached with libpulse (PulseAudio, or PipeWire's PulseAudio service):
# Debian's libpulse-dev.
find_path(QLX_PULSE_INCLUDE_DIR pulse/pulseaudio.h)
find_library(QLX_PULSE_LIBRARY pulse)
if(NOT QLX_PULSE_INCLUDE_DIR OR NOT QLX_PULSE_LIBRARY)
  message(FATAL_ERROR "libpulse not found: install the Debian package libpulse-dev")
endif()
target_include_directories(qlxplatform PRIVATE ${QLX_PULSE_INCLUDE_DIR})
target_link_libraries(qlxplatform PRIVATE ${QLX_PULSE_LIBRARY})
