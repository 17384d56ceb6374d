# The hardening that Debian's own packages get from dpkg-buildflags (hardening=+all), written
# out so that a build without dpkg-dev gets it too: fortified library calls, a strong stack
# protector, format strings checked, relocations read-only and bound at start, position
# independent executables. The sanitizer and fuzz builds look for faults and go without it.
include(CheckPIESupported)

if(NOT ZMT_SANITIZE AND NOT ZMT_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Fortifying needs the optimiser; flags that set it already (CXXFLAGS) keep their level.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
