// The unit that compiles the test suites' shared precompiled headers.
