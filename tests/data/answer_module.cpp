// A module for module_library_test.cpp to load: one function, exported by
// default on Linux and, having no export list, by MinGW's linker on Windows.
extern "C" int tallivo_test_answer() { return 42; }
