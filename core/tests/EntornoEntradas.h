#pragma once
// Test installation for the entry-side shared routines: the shell's test
// installation with the companies, tax-forms and company (DaVav7) databases
// holding the tables these routines read, company 7 open in fiscal year 2021
// with 8-digit subaccounts. The process-wide state it changes is put back.
#include "core/tests/InstalacionPrueba.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kovra::prueba {

class EntornoEntradas {
public:
    explicit EntornoEntradas(db::Backend motor);
    ~EntornoEntradas();

    db::Connection empre() const;
    db::Connection empresa() const;
    db::Connection modelos() const;
    InstalacionPrueba& instalacion() { return instalacion_; }

private:
    InstalacionPrueba instalacion_; // puts the process state back

};

// A database test on every available backend.
class PruebaEntradas : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override;
    void TearDown() override { entorno.reset(); }
    std::unique_ptr<EntornoEntradas> entorno;
};

} // namespace kovra::prueba
