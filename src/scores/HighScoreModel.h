#pragma once

#include "common/TwoColumnModel.h"
#include "scores/HighScoreTable.h"

// The top-ten table as a model: column 0 the name, column 1 the score text.
class HighScoreModel : public TwoColumnModel<ScoreRow>
{
public:
    using TwoColumnModel::TwoColumnModel;
};
