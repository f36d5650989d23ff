// Miravel's entry: the single-instance guard, then the windows and the loop
// (see start_up.h), with the production services (miravel_program.h).

#include "app/miravel_program.h"

int main(int argc, char **argv)
{
    MiravelProgram program;
    return runProgram(argc, argv, program);
}
