// Task chains: neighbours of the same type and the halves of a function task's tag.
#include <stdexcept>

#include "data/DRTask.h"
#include "data/RowValueTypes.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"

namespace Tovaro {

namespace {

const Framework::DataTable<DRTask>* Tasks() {
    auto* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<DRTask>() : nullptr;
}

// The tag is split into scene and function for function tasks alone; another type throws instead
// of returning a meaningless number.
void RequireFunctionTask(const DRTask& task) {
    if (task.TaskType() != static_cast<int>(TaskType::FunctionLevelTask))
        throw std::logic_error("not supported");
}

} // namespace

int DRTask::SceneId() const {
    RequireFunctionTask(*this);
    // The last decimal digit of the tag is the function and the digits before it the scene, so 123
    // means scene 12, function 3. A function number must therefore stay below 10.
    return m_TaskTagType / 10;
}

int DRTask::FunctionType() const {
    RequireFunctionTask(*this);
    return m_TaskTagType % 10;
}

const DRTask* DRTask::NextTask() const {
    const auto* table = Tasks();
    if (table == nullptr) return nullptr;
    const DRTask* best = nullptr;
    // Keeps the smallest id above this one among tasks of the same type, so gaps in the ids and
    // the order of the rows do not matter. The last task of a type gets null.
    for (const auto& t : table->Rows())
        if (t->TaskType() == m_TaskType && t->Id() > m_Id && (best == nullptr || t->Id() < best->Id())) best = t.get();
    return best;
}

const DRTask* DRTask::PrevTask() const {
    const auto* table = Tasks();
    if (table == nullptr) return nullptr;
    const DRTask* best = nullptr;
    for (const auto& t : table->Rows())
        if (t->TaskType() == m_TaskType && t->Id() < m_Id && (best == nullptr || t->Id() > best->Id())) best = t.get();
    return best;
}

} // namespace Tovaro
