#pragma once

// The command line of `chequeras`: the command named by the first word (none: the summary), its
// options and words parsed and checked before anything opens, then what it needs opened and its run.
// Returns the process's exit code (Salida).
int EjecutarLinea(int& argc, char** argv);
