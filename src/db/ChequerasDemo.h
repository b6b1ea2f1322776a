#pragma once

class DB_Dll;

// The demo business's checkbooks: a few hundred issued over the last months to the
// customers that post no entry, some of them annulled, each with its vouchers and
// their EAN-13 codes, so the list has pages to go through. The oldest have expired and the
// newest are not printed yet; some vouchers in force were received at the counter, with their
// reception rows, so every status a voucher can have shows on a fresh demo database.
namespace ChequerasDemo {
void Cargar(DB_Dll& conexion, int cantidad = 320);
}
