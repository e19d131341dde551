#pragma once
// What every executable registers before it touches a database: the tables
// of each library (in one fixed order, so that a table declared by its owner
// keeps the owner's full layout) and the procedures that listings call.
namespace kovra::app {

void registraEsquemaYProcedimientos();
// The same without the listings' procedures: what the plain libraries
// declare, all that kovra-admin and the engines below the windows need.
void registraEsquemaYProcedimientosNucleo();

} // namespace kovra::app
