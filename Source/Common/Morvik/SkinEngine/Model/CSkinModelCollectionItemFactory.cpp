#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelCollectionItemFactory.h"

#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplateInstance.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionItemShare.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CRunningHandlers.h"

#include <optional>

namespace Morvik {
namespace SkinEngine {

// One item: its model, whose names also live in the parent's dictionary.
class CSkinModelCollectionItemFactory::CItem : public virtual ISkinCollectionItem
{
public:
    // An item admitted by budget.
    CItem(ISkinModel& parent, std::shared_ptr<CCollectionBudget> budget)
        : m_parent(parent)
        , m_share(std::in_place, std::move(budget))
        , m_model(parent.GetTimerProvider(), parent.GetThreadInvoker(), nullptr)
    {
    }

    // The objects go with the model.
    ~CItem() override { Disconnect(); }

    // The item's names leave the parent first, so that what the parent
    // connected to them lets go while they still live; then its links and
    // listeners let go, and its share is given back. Its objects stay till
    // the item goes: the edit of one of them may be what removed it.
    void Disconnect() override
    {
        if (!m_share)
            return;
        RemoveModelObjects(&m_parent, &m_model);
        m_model.Disconnect();
        m_share.reset();
    }

    // Its share, while connected.
    CCollectionItemShare& GetShare() { return *m_share; }
    bool IsConnected() const { return m_share.has_value(); }
    CSkinModel& GetModel() { return m_model; }

private:
    ISkinModel& m_parent;
    // Empty once disconnected.
    std::optional<CCollectionItemShare> m_share;
    CSkinModel m_model;
};

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& parent, IParsedTemplate* content,
    CSkinParser& parser, std::shared_ptr<CCollectionBudget> budget,
    std::shared_ptr<DataModel::Objects::CRecorderBudget> recorderBudget)
    : m_parent(parent)
    , m_content(content)
    , m_budget(std::move(budget))
    , m_recorderBudget(std::move(recorderBudget))
    , m_discarded(std::make_shared<std::vector<std::unique_ptr<CItem>>>())
{
    m_parserState.WriteObject("state", parser.GetPublicState());
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    // The newest items go first, as their objects were added last; the discarded ones go now too, with the
    // parent whose timers they may use.
    while (!m_items.empty())
        m_items.pop_back();
    m_discarded->clear();
}

void CSkinModelCollectionItemFactory::Discard(std::unique_ptr<CItem> item)
{
    if (!item)
        return;
    item->Disconnect();
    m_discarded->push_back(std::move(item));
    std::weak_ptr<std::vector<std::unique_ptr<CItem>>> discarded = m_discarded;
    Core::CRunningHandlers::AfterOutermost([discarded] {
        if (auto held = discarded.lock()) {
            std::vector<std::unique_ptr<CItem>> going;
            going.swap(*held);
        }
    });
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    m_budget->TellResize(delta, true);
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    m_budget->TellResize(delta, false);
}

void CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= m_items.size())
        m_items.resize(index + 1);
    Discard(std::move(m_items[index]));
    if (!m_budget->AdmitItem())
        return;
    m_budget->BeginItem();
    // In its slot while it is built: the item holding this collection may go under its link pass, and the
    // collection's disconnect then takes its names, joined already, out of the model with the others'.
    m_items[index] = std::make_unique<CItem>(m_parent, m_budget);
    CItem& item = *m_items[index];
    CSkinParser parser(nullptr);
    m_budget->LimitContent(parser.GetBudget());
    m_parserState.ReadObject("state", parser.GetPublicState());
    {
        CSkinModelFactory factory(nullptr, &parser, &item.GetModel(), &m_parent);
        factory.ShareCollectionBudget(m_budget);
        factory.ShareRecorderBudget(m_recorderBudget);
        const Containers::CNamedAttributes none;
        factory.OnModelStart(none);
        std::unique_ptr<IParsedTemplateInstance> rest(m_content->CreateInstance(attributes, &parser));
        // Charged before the link pass builds the items of nested collections.
        if (item.IsConnected())
            item.GetShare().Charge(parser.GetBudget());
        factory.LinkObjects();
    }
    m_budget->EndItem();
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_items.size())
        Discard(std::move(m_items[index]));
    while (!m_items.empty() && !m_items.back())
        m_items.pop_back();
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return nullptr;
    return m_items[index].get();
}

} // namespace SkinEngine
} // namespace Morvik
