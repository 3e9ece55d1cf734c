// Placeholder until the integration dialog lands.
#include "integration/integration_dialog.h"

bool dialogoIntegrazione(const char (&)[kFormulaSize], int16_t, int16_t ins, char (&)[kInputSize], double&, double&,
                         double&, int16_t&, double&) {
    if (ins != 1) {
        writeText("\n\n\tDevi prima inserire la funzione!!");
        waitKey();
    }
    return false;
}
