#pragma once

#include "common/TwoColumnModel.h"
#include "vocabulary/VocabularyTable.h"

// The vocabulary table as a model: column 0 the English word or phrase, column 1 its French translation.
class VocabularyModel : public TwoColumnModel<VocabularyRow>
{
public:
    using TwoColumnModel::TwoColumnModel;
};
