// The company fixture of the data layer's tests (a throw-away installation
// with companies, fiscal years and company databases), for the tests that
// open a company into its journal window.
#include "core/data/tests/EmpresaDePruebas.cpp"
