/*
 * Puts each shared game variable back to its start value, clearing the score, the question count,
 * the pool and the flags.
 */
#include "quiz/Module1.h"

namespace Module1 {

void reset()
{
    Points = 0;
    Question = 0;
    Z = 0;
    // The three pool lists get poolCapacity + 1 entries each, 5001 in all: empty strings or zeros.
    WordArray = QStringList(poolCapacity + 1);
    DescriptionArray = QStringList(poolCapacity + 1);
    NumberArray = QList<int>(poolCapacity + 1, 0);
    CorrectAnswer.clear();
    WordName.clear();
    Description.clear();
    AnswerGivenFlag = false;
    NewHighScoreFlag = false;
    SoundFlag = false;
    Name.clear();
}

} // namespace Module1
