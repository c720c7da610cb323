# The built-in pictures, compiled into the guide library as Qt resources under :/assets/.
# They are the committed output of tools/genassets.cpp (target qlx-genassets); tst_assets
# regenerates them and fails if these copies have drifted from the tool.
set(QLX_ASSET_FILES
  map_placeholder.bmp
  chapter1_map.bmp
  mark_shop.bmp
  mark_treasure.bmp
  mark_start.bmp
  mark_exit.bmp
  sprite_sheet.bmp
  sprite_mask.bmp
  icon.bmp
  splash_title.bmp
  portrait_tavric.bmp
  portrait_corvane.bmp
  portrait_nyrelle.bmp
  portrait_vorstag.bmp
  portrait_wendric.bmp
  portrait_veskar.bmp
  portrait_ilvara.bmp
  boss_pyrrak.bmp
)
list(TRANSFORM QLX_ASSET_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
qt_add_resources(qlxguide "assets" PREFIX "/assets" BASE ${CMAKE_CURRENT_LIST_DIR} FILES ${QLX_ASSET_FILES})
