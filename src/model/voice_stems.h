#pragma once

#include "model/measure.h"

// Stems of a measure where two voices sound together: notes of two or more
// voices overlap in time. Then the lowest voice present stems up and every
// other voice down, and the ties of each voice bow to its stem side, so
// that the voices read apart. Where one voice sounds at a time the stems
// keep the pitch rule.

// The lowest voice of the measure's notes when notes of two voices overlap,
// else -1.
int UpperVoiceOf(const TECMeasure& measure);

// Stems every note of the measure by voice.
void StemByVoice(TECMeasure& measure, int upperVoice);

// Stems one note by voice.
void StemNoteByVoice(TECNote& note, int upperVoice);
