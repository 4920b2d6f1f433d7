# Debian's hardening for everything built here, so that what the tests run is
# what ships: fortified calls, stack protector, format checks, full RELRO with
# immediate binding, and position-independent executables.
#
# The flags are dpkg-buildflags' where it is installed: only those its
# hardening adds (its answer with hardening=+all less its answer with
# hardening=-all), so that the build type keeps its own optimisation and debug
# flags. Elsewhere the same flags are written out. Fortify is left out where
# AddressSanitizer runs, as both replace the same library calls, and where
# nothing is optimised, as it needs optimisation.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

if(PIGMORA_SANITIZE OR PIGMORA_FUZZ)
  set(pigmora_hardening hardening=+all,-fortify)
else()
  set(pigmora_hardening hardening=+all)
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
# PIGMORA_HARDENING_<flags> gets what the hardening adds to dpkg-buildflags' <flags>.
function(pigmora_hardening_flags flags)
  foreach(options ${pigmora_hardening} hardening=-all)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
                            ${DPKG_BUILDFLAGS} --get ${flags}
                    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(answer UNIX_COMMAND "${answer}")
    if(NOT DEFINED hardened)
      set(hardened ${answer})
    elseif(answer)
      list(REMOVE_ITEM hardened ${answer})
    endif()
  endforeach()
  set(PIGMORA_HARDENING_${flags} ${hardened} PARENT_SCOPE)
endfunction()

if(DPKG_BUILDFLAGS)
  foreach(flags CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    pigmora_hardening_flags(${flags})
  endforeach()
else()
  set(PIGMORA_HARDENING_CPPFLAGS)
  if(NOT (PIGMORA_SANITIZE OR PIGMORA_FUZZ))
    set(PIGMORA_HARDENING_CPPFLAGS -D_FORTIFY_SOURCE=2)
  endif()
  set(PIGMORA_HARDENING_CFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(PIGMORA_HARDENING_CXXFLAGS ${PIGMORA_HARDENING_CFLAGS})
  set(PIGMORA_HARDENING_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
string(JOIN " " told ${PIGMORA_HARDENING_CPPFLAGS} ${PIGMORA_HARDENING_CXXFLAGS} ${PIGMORA_HARDENING_LDFLAGS})
message(STATUS "Hardening (${pigmora_hardening}): ${told}")

# Fortify warns, and does nothing, without optimisation.
list(TRANSFORM PIGMORA_HARDENING_CPPFLAGS REPLACE "^(-D_FORTIFY_SOURCE=.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${PIGMORA_HARDENING_CPPFLAGS}
                    "$<$<COMPILE_LANGUAGE:C>:${PIGMORA_HARDENING_CFLAGS}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${PIGMORA_HARDENING_CXXFLAGS}>")
add_link_options(${PIGMORA_HARDENING_LDFLAGS})
