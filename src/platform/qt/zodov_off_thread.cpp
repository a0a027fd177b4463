#include "platform/qt/zodov_off_thread.h"

#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <thread>

namespace platform::qt {

ZodovOffThread::ZodovOffThread(std::unique_ptr<ZodovWindow> inner, Backend& backend)
    : inner_(std::move(inner)), backend_(backend) {}

template <class Call>
auto ZodovOffThread::call(Call f) -> decltype(f()) {
    decltype(f()) result{};
    std::exception_ptr failed;
    const HeldInput hold(backend_);
    QEventLoop loop;
    std::thread worker([&] {
        {
            // A call that began while another was running waits here for it, its own loop
            // running the events meanwhile; the one running needs nothing of this thread.
            const std::lock_guard one(oneAtATime_);
            try {
                result = f();
            } catch (...) {
                failed = std::current_exception();
            }
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failed) std::rethrow_exception(failed);
    return result;
}

bool ZodovOffThread::isRunning(const std::string& title, const ZodovSought& sought) {
    return call([&] { return inner_->isRunning(title, sought); });
}
bool ZodovOffThread::activate(const std::string& title, const ZodovSought& sought) {
    return call([&] { return inner_->activate(title, sought); });
}
ZodovReadResult ZodovOffThread::readFile(const ZodovReadRequest& request) {
    return call([&] { return inner_->readFile(request); });
}

}  // namespace platform::qt
