// The one source of the library that carries the window libraries' shared
// precompiled header (miravel_widgets_pch in MiravelBuild.cmake).
