// The company fixture of the data layer's tests (a throw-away installation
// with companies, fiscal years and company databases), shared with the tests
// of the windows and batch modes that open companies.
#include "core/data/tests/EmpresaDePruebas.cpp"
