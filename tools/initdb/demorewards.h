#pragma once
// Rewards and penalties of the sample school beyond the latest term: a few in
// every term each class has studied, so that the browse trees show several
// terms under a class and every statistics kind finds rows.
namespace data { class Database; }

namespace demo {

// Reads the classes and students already written and adds their rewards and
// penalties; runs inside the sample school's transaction.
void addRewardsAndPenalties(data::Database &db);

} // namespace demo
