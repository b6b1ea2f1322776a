#pragma once

// `chequeras [--conexion ...] imprimir --desde N --hasta M [--certificados] --pdf ARCHIVO`:
// the printing window's command with the report written to a PDF file. Drawing the
// reports needs fonts, so this command runs its own (windowless) GUI application.
bool PideImprimir(int argc, char** argv);
int MainImprimir(int argc, char** argv);
