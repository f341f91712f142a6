#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The game state shared by the quiz, the name-entry dialog, the sound switch and the settings file.
// There is one copy of each variable for the whole run; only SoundFlag outlives it, in the settings file.
namespace Module1 {

inline constexpr int poolCapacity = 5000;

inline int Points = 0;   // score of the test in progress or just finished; may be negative
inline int Question = 0; // number of the question on screen, 1 to 20; 0 before the first
inline int Z = 0;        // entries left in the pool

// The pool: one entry per vocabulary row not yet asked in this test, entry k of both arrays from one row.
inline QStringList WordArray;
inline QStringList DescriptionArray;
inline QList<int> NumberArray; // work list of pool indices, refilled for every question

inline QString CorrectAnswer;
inline QString WordName;    // work value: column 0 of the row being copied
inline QString Description; // work value: column 1 of the row being copied

inline bool AnswerGivenFlag = false;
inline bool NewHighScoreFlag = false;
inline bool SoundFlag = false;
inline QString Name; // the player name last entered in this run

// Gives every variable its value at program start.
void reset();

} // namespace Module1
