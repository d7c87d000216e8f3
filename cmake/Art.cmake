# Pictures: hand-written SVG sources, resources/art/<bundle>/<name>.svg,
# rendered at build time by rsvg-convert (Debian librsvg2-bin) into the app's
# bundle folder as <bundle>/<name>.png and <name>@2x.png, the names and scales
# the platform's image lookup resolves. Text in a picture resolves its
# families through the project's font configuration, as the view tree does.
# Drawn pictures are cached across build trees (cmake/draw-svg).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# What else decides how a picture is drawn: the drawing tool's and the font
# packages' versions, and the font configuration (a change to it configures
# the tree again). cmake/draw-svg keys its cache of drawn pictures by them.
function(gamehost_art_tools_key fontconfig out)
  execute_process(COMMAND ${RSVG_CONVERT} --version OUTPUT_VARIABLE rsvg_version)
  execute_process(COMMAND dpkg-query -W -f=\${Package}=\${Version}, fonts-wqy-microhei
                          fonts-dejavu-core fonts-noto-color-emoji
                  OUTPUT_VARIABLE font_versions ERROR_QUIET)
  file(READ ${fontconfig} fontconfig_text)
  string(SHA256 key "${rsvg_version}${font_versions}${fontconfig_text}")
  string(SUBSTRING ${key} 0 16 key)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fontconfig})
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# gamehost_render_art(TARGET name SOURCE_DIR dir OUTPUT_DIR dir MANIFEST file
#                     FONTCONFIG file PRODUCT_DIRS dirs...)
# Adds to TARGET (a custom target made here) the rendering of every source
# and a check that fails the build when a picture in MANIFEST, or a bundle
# picture named by a string in PRODUCT_DIRS' sources, has no source of the
# size the manifest gives (cmake/CheckArt.cmake).
function(gamehost_render_art)
  cmake_parse_arguments(A "" "TARGET;SOURCE_DIR;OUTPUT_DIR;MANIFEST;FONTCONFIG" "PRODUCT_DIRS"
                        ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${A_SOURCE_DIR} ${A_SOURCE_DIR}/*.svg)
  set(outputs)
  set(source_files)
  set(draw ${PROJECT_SOURCE_DIR}/cmake/draw-svg)
  gamehost_art_tools_key(${A_FONTCONFIG} tools_key)
  foreach(relative IN LISTS sources)
    string(REGEX REPLACE "\\.svg$" "" name "${relative}")
    set(svg ${A_SOURCE_DIR}/${relative})
    set(png ${A_OUTPUT_DIR}/${name}.png)
    set(png2x ${A_OUTPUT_DIR}/${name}@2x.png)
    add_custom_command(
      OUTPUT ${png} ${png2x}
      COMMAND ${draw} ${RSVG_CONVERT} ${A_FONTCONFIG} ${tools_key} ${svg} ${png} ${png2x}
      DEPENDS ${svg} ${A_FONTCONFIG} ${draw}
      COMMENT "Drawing ${name}"
      VERBATIM)
    list(APPEND outputs ${png} ${png2x})
    list(APPEND source_files ${svg})
  endforeach()

  set(product_files)
  foreach(dir IN LISTS A_PRODUCT_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND product_files ${found})
  endforeach()
  # The folders go to the check as one argument, '|'-separated.
  list(JOIN A_PRODUCT_DIRS "|" product_dirs)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${A_MANIFEST} -DSOURCE_DIR=${A_SOURCE_DIR}
            -DPRODUCT_DIRS=${product_dirs} -P ${PROJECT_SOURCE_DIR}/cmake/CheckArt.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${A_MANIFEST} ${source_files} ${product_files} ${PROJECT_SOURCE_DIR}/cmake/CheckArt.cmake
    COMMENT "Checking that every picture the product names has a source"
    VERBATIM)

  add_custom_target(${A_TARGET} ALL DEPENDS ${stamp} ${outputs})
endfunction()
