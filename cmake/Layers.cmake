# The program's layers, lowest first, and the layers each one uses besides its own. The build links each
# layer's library to the libraries of the layers it uses (CMakeLists.txt, src/CMakeLists.txt), and the
# include check (CheckIncludeLayers.cmake) refuses an #include of any other layer's header: this list is
# the one place that says which layer may use which. docs/HACKING.md draws the picture.
set(QYL_LAYERS platform core grid engine controls)
set(QYL_USES_platform)
set(QYL_USES_core platform)
set(QYL_USES_grid core platform)
set(QYL_USES_engine grid core platform)
set(QYL_USES_controls grid core platform)
# Every other folder under src/ but app is a feature. Its logic (src/<feature>/, every subfolder but
# windows/) uses the layers below the widgets; its windows (src/<feature>/windows/) also the widgets and
# the feature's own logic. A feature never uses another feature.
set(QYL_USES_feature engine grid core platform)
set(QYL_USES_feature_windows controls engine grid core platform)
# The program itself (main(), the main window, the registration of every window) uses everything.
set(QYL_PROGRAM app)
