#pragma once
// ComunC, the routines that act on windows: the entry date checks on a
// window's date and year fields, the account-list length check, the offers
// to create a typed subaccount, the account alert balloon, the caption of the
// intra-community book button, attaching a document to an entry and the
// company record opened from the tax-forms list. What they compute or store
// is in core/data (ComunCFechas.h, ComunCDiario.h); here the values are read
// from and written to the controls.
//
// Windows of later subsystems (the subaccount windows "FrmSubCta" and
// "FrmSubCrea", the document browser "frmBuscaDoc", the company record
// "FrmEmpresas") are opened by name through kovra::Ventanas; one that is not
// there yet is reported by that registry and the routine goes on as when the
// user closed it without a choice.
//
// InstalaComunC() connects the plain routines to the program: the progress
// window of the company opening (none in batch modes), and the company
// opening and the batch modes for the start-up (MMain::enganches()).
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace kovra::ui {
class txtFec2;
class txtNum2;
class EntryField;
} // namespace kovra::ui

namespace kovra::ComunC {

bool CompruebaFechaEjercicio(ui::txtFec2& fecha, ui::txtNum2& ano);
bool CompruebaFechaApunte(ui::txtFec2& fecha, ui::txtNum2& ano);

// False, after placing the caret on the first account longer than the
// subaccount length and telling the user, when one is.
bool CompruebaLongitudCuenta(ui::EntryField& campo);

// The offers to create a subaccount that does not exist: the full window
// (FrmSubCta, optionally on the template subaccounts) or the quick one
// (FrmSubCrea). The field's Tag takes the subaccount's title (with its NIF);
// the answer is the code when the subaccount exists afterwards, else "".
std::string PreguntaCrearSubcuenta(ui::EntryField& campo, const std::string& subcuenta, bool plantilla);
std::string CreaSubcuentaTecleada(ui::EntryField& campo, const std::string& subcuenta);

// Shows the subaccount's alert text in the window's balloon "zrAlerta", or
// hides the balloon when the subaccount has none.
void AlertaCuenta(const std::string& subcuenta, QWidget& ventana);

// The window's button "CmdLibIntra" for the line's intra-community key.
void BotonLibroIntra(QWidget& ventana, const std::string& claveIntracomunitaria);

// The document button of the invoice screens: picks a document of the third
// party of the subaccount and records it on the entry.
void AdjuntaFichero(const std::string& subcuenta, std::int64_t asiento);

// The company record of the open company, from the tax-forms list.
void AbreDatosEmpresa();

inline const QString kCaptionVerLibroIntra = QStringLiteral("Ver datos libro Operac. Intracom.");
inline const QString kCaptionAnadirLibroIntra = QStringLiteral("Añadir a libro Operac. Intracom.");

} // namespace kovra::ComunC

namespace kovra::core {
void InstalaComunC();
} // namespace kovra::core
