# The web build's program is the page's script and wasm, with the content
# packed beside them: all of it lands in site/, ready for a static server.
set(DW_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(GLOB_RECURSE DW_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_target_properties(deepwake PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${DW_SITE_DIR}
  SUFFIX .js
  # A changed content file or page script packs the site again.
  LINK_DEPENDS "${DW_CONTENT_FILES};${CMAKE_SOURCE_DIR}/web/storage.js")
target_link_options(deepwake PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  # The end of a run exits the program (its store closed), and the page hears the code.
  -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  # What SDL's own JavaScript calls (its sound starts on the first touch or key through the first);
  # read from a file, since a build tool's quoting mangles the dollar signs of their names.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  # The program finds its content beside itself, as on the desktop; the music comes from below.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/*.ogg")

# The music is most of the download (11 of 16 MB compressed at the desktop's Vorbis quality 5): a page gets it
# encoded again at quality 1 (about 80 kbit/s), half the size, still clean from a phone or a laptop.
set(DW_WEB_MUSIC_QUALITY 1)
file(GLOB_RECURSE DW_MUSIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.ogg)
foreach(music ${DW_MUSIC})
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/content ${music})
  set(packed ${CMAKE_BINARY_DIR}/music/${name})
  get_filename_component(folder ${packed} DIRECTORY)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "oggdec -Q -o - \"$1\" | oggenc -Q -q ${DW_WEB_MUSIC_QUALITY} -o \"$2\" -" sh ${music} ${packed}
    DEPENDS ${music} VERBATIM)
  list(APPEND DW_PACKED_MUSIC ${packed})
  target_link_options(deepwake PRIVATE "SHELL:--preload-file ${packed}@/content/${name}")
endforeach()
add_custom_target(web_music DEPENDS ${DW_PACKED_MUSIC})
add_dependencies(deepwake web_music)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${DW_SITE_DIR}/index.html COPYONLY)
