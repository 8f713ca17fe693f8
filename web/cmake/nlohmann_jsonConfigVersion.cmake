# nlohmann_jsonConfigVersion.cmake: the version of Debian's nlohmann/json headers the wasm build uses
set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
