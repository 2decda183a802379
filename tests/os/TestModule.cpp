// A module the tests load at run time, with the kind of entry points a browser module offers.
extern "C" int vqTestModuleVersion() {
    return 1;
}

extern "C" int vqTestModuleTwice(int value) {
    return 2 * value;
}
